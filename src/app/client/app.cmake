# The loopback run serves the login road from the bundled sample player in-process.
target_link_libraries(client PRIVATE loginroad)
