# The home base's models run on the packed sample tables and the packaged tips; its road runs
# against the loopback game server taught by the login road.
add_dependencies(test_features sample_tables packaged_data)
target_link_libraries(test_features PRIVATE loginroad)
