# The feature windows' requests run against the loopback game server taught the sample player's
# roads, and the models on the packed sample tables and the packaged tips; table fixtures are
# written with the packer's own writer. The titan window's effect is read from the packed sample
# archives, so building the tests alone packs them too.
add_dependencies(test_features sample_tables packaged_data sample_archives)
target_link_libraries(test_features PRIVATE loginroad loopserver tablepack_writer)
