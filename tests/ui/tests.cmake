# Table fixtures are packed with the table writer.
target_link_libraries(test_ui PRIVATE tablepack_writer)
