# The feature windows' requests run against the loopback game server taught the sample player's
# roads, and the models on the packed sample tables and the packaged tips; table fixtures are
# written with the packer's own writer.
add_dependencies(test_features sample_tables packaged_data)
target_link_libraries(test_features PRIVATE loginroad loopserver tablepack_writer)
