# The table classes are generated from the schema at build time: one header per table, the shared
# work in ConfTable.h, and the definitions grouped into a few translation units to keep builds short.
set(conf_schema ${PROJECT_SOURCE_DIR}/src/config/schema/tables.schema)
set(conf_generator ${PROJECT_SOURCE_DIR}/src/config/gen/gen_tables.py)
set(conf_gen_dir ${CMAKE_BINARY_DIR}/config_gen)
set(conf_chunks 8)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${conf_schema})

find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(STRINGS ${conf_schema} conf_table_lines REGEX "^table ")
set(conf_outputs ${conf_gen_dir}/ConfFactList.cpp ${conf_gen_dir}/ConfSchemaTables.cpp
    ${conf_gen_dir}/config/tables/AllConfTables.h)
foreach(line IN LISTS conf_table_lines)
  string(REGEX MATCH "^table ([A-Za-z0-9_]+)" _ "${line}")
  list(APPEND conf_outputs ${conf_gen_dir}/config/tables/${CMAKE_MATCH_1}.h)
endforeach()
set(conf_sources "")
math(EXPR conf_last "${conf_chunks} - 1")
foreach(k RANGE ${conf_last})
  list(APPEND conf_sources ${conf_gen_dir}/ConfTables${k}.cpp)
endforeach()
list(APPEND conf_outputs ${conf_sources})

add_custom_command(
  OUTPUT ${conf_outputs}
  COMMAND Python3::Interpreter ${conf_generator} ${conf_schema} ${conf_gen_dir} ${conf_chunks}
  DEPENDS ${conf_schema} ${conf_generator}
  COMMENT "Generating the config table classes"
  VERBATIM)
target_sources(game_config PRIVATE ${conf_outputs})
target_include_directories(game_config PUBLIC ${conf_gen_dir})
target_link_libraries(game_config PUBLIC ZLIB::ZLIB)

# Coverage for the decoder fuzzer (tests/config/tests.cmake builds it with -DGAME_FUZZ=ON and clang).
if(GAME_FUZZ)
  target_compile_options(game_config PRIVATE -fsanitize=fuzzer-no-link)
endif()
