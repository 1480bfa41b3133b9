# The hero windows' requests run against the loopback game server taught the hero road.
target_link_libraries(test_features PRIVATE loginroad loopserver)
