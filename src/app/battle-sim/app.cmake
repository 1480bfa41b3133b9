# The simulator takes the sample player and the start replies of the sample levels from the
# loopback server's roads.
target_link_libraries(app_battle-sim PUBLIC loginroad)
# The command line is read in the library, so that its fuzz target reads it as the simulator does.
target_link_libraries(app_battle-sim PUBLIC CLI11::CLI11)
