# Table fixtures are written with the packer's own writer.
target_link_libraries(test_shell PRIVATE tablepack_writer)
