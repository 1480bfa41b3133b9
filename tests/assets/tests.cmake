# The download tests run against the loopback HTTPS content server.
target_link_libraries(test_assets PRIVATE contentserver)
