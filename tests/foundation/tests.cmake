# The reflection tests describe their own sample classes and enumerations.
game_reflect(test_foundation foundation_tests ${PROJECT_SOURCE_DIR}/tests/foundation ${PROJECT_SOURCE_DIR}/tests)
# The loopback HTTPS listener signs its certificate with the content server's test authority.
target_link_libraries(test_foundation PRIVATE contentserver)
