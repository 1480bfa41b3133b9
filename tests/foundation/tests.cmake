# The reflection tests describe their own sample classes and enumerations.
game_reflect(test_foundation foundation_tests ${PROJECT_SOURCE_DIR}/tests/foundation ${PROJECT_SOURCE_DIR}/tests)
