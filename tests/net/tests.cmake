# The connection tests talk to the loopback game server.
target_link_libraries(test_net PRIVATE loopserver)
