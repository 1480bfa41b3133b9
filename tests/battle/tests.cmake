# The battle tests read the packed sample tables; the start and result exchange runs against the
# loopback game server taught by the login road.
add_dependencies(test_battle sample_tables)
target_link_libraries(test_battle PRIVATE loginroad)
