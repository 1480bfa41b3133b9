# The loopback run serves the login road from the bundled sample player in-process, and the login
# endpoint and the content from the loopback HTTPS content server.
target_link_libraries(app_client PUBLIC loginroad contentserver)
target_link_libraries(client PRIVATE CLI11::CLI11)
