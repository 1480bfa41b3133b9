# The records are built from the packed sample tables; the login road runs against the loopback
# game server; a test swaps in rows of its own.
add_dependencies(test_state sample_tables)
target_link_libraries(test_state PRIVATE loginroad tablepack_writer)
