# The loopback run serves the login road from the bundled sample player in-process.
target_link_libraries(app_client PUBLIC loginroad)
target_link_libraries(client PRIVATE CLI11::CLI11)
