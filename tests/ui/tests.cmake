# Key-table and other table fixtures are written with the packer's own writer.
target_link_libraries(test_ui PRIVATE tablepack_writer)
