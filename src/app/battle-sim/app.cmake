# The simulator starts the layers as the client does, and takes the sample player and the start
# replies of the sample levels from the loopback server's roads.
target_link_libraries(app_battle-sim PUBLIC app_client loginroad)
target_link_libraries(battle-sim PRIVATE CLI11::CLI11)
