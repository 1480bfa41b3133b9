# Table fixtures are written with the packer's own writer.
target_link_libraries(test_features PRIVATE tablepack_writer)
