# The protocol schema: protoc makes the message classes from schema/*.proto, and MsgTableGen.py
# derives msg::MsgDef and the id table of MsgCatalog from the same files.
set(_protocol_dir ${PROJECT_SOURCE_DIR}/src/protocol)
set(_protocol_gen ${PROJECT_BINARY_DIR}/generated)
file(GLOB _protocol_protos CONFIGURE_DEPENDS ${_protocol_dir}/schema/*.proto)

# protoc's output is not ours to keep warning-free: it builds apart, without -Werror.
add_library(game_protocol_schema STATIC)
protobuf_generate(TARGET game_protocol_schema LANGUAGE cpp APPEND_PATH
  PROTOS ${_protocol_protos}
  PROTOC_OUT_DIR ${_protocol_gen}/protocol/schema)
target_include_directories(game_protocol_schema PUBLIC ${_protocol_gen})
target_link_libraries(game_protocol_schema PUBLIC protobuf::libprotobuf)
target_compile_options(game_protocol_schema PRIVATE -w)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT ${_protocol_gen}/protocol/MsgDef.h ${_protocol_gen}/protocol/MsgTable.cpp
  COMMAND Python3::Interpreter ${_protocol_dir}/MsgTableGen.py ${_protocol_gen}/protocol ${_protocol_protos}
  DEPENDS ${_protocol_dir}/MsgTableGen.py ${_protocol_protos}
  COMMENT "Deriving the message id tables from the protocol schema"
  VERBATIM)
target_sources(game_protocol PRIVATE ${_protocol_gen}/protocol/MsgDef.h ${_protocol_gen}/protocol/MsgTable.cpp)
target_link_libraries(game_protocol PUBLIC game_protocol_schema)
