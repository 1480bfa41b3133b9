# The foundation's own libraries: digests, GUIDs and ciphers (OpenSSL), the configuration document
# (JSON), XML documents (pugixml), worker threads.
target_link_libraries(game_foundation PUBLIC OpenSSL::Crypto nlohmann_json::nlohmann_json pugixml::pugixml Threads::Threads)

# Run-time descriptions of a layer's marked enumerations and classes ("// reflect enum <name>",
# "// reflect class <name>" above the declaration): reflect/<module>Reflect.h with the enumeration
# tables and ReflectModule_<module>() with the class table. A layer above calls it from its own
# layer.cmake and registers its module with AssemblyHelper::AddModule when it starts.
# `dir` is scanned for headers, whose includes are written relative to `root`.
function(game_reflect target module dir root)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(gen_dir ${CMAKE_BINARY_DIR}/reflect_gen/${module})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${dir}/*.h)
  set(generator ${PROJECT_SOURCE_DIR}/src/foundation/gen/gen_reflect.py)
  add_custom_command(
    OUTPUT ${gen_dir}/reflect/${module}Reflect.h ${gen_dir}/${module}Reflect.cpp
    COMMAND Python3::Interpreter ${generator} ${module} ${gen_dir} ${root} ${headers}
    DEPENDS ${generator} ${headers}
    COMMENT "Generating the ${module} reflection tables"
    VERBATIM)
  target_sources(${target} PRIVATE ${gen_dir}/reflect/${module}Reflect.h ${gen_dir}/${module}Reflect.cpp)
  target_include_directories(${target} PUBLIC ${gen_dir})
endfunction()

game_reflect(game_foundation foundation ${PROJECT_SOURCE_DIR}/src/foundation ${PROJECT_SOURCE_DIR}/src)

# The scramble key of the build (GAME_SCRAMBLE_KEY) as the byte list of GlobalConstants::Cool_key.
set(key_bytes "")
foreach(at 0 2 4 6)
  string(SUBSTRING ${GAME_SCRAMBLE_KEY} ${at} 2 byte)
  list(APPEND key_bytes "0x${byte}")
endforeach()
list(JOIN key_bytes "," key_bytes)
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/foundation/GlobalConstants.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS "GAME_SCRAMBLE_KEY_BYTES=${key_bytes}")
