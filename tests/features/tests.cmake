# The feature windows' requests run against the loopback game server taught the sample player's
# roads; table fixtures are written with the packer's own writer.
target_link_libraries(test_features PRIVATE loginroad loopserver tablepack_writer)
