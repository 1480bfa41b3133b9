# The records are built from the packed sample tables.
add_dependencies(test_state sample_tables)
