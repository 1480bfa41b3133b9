# The loopback run serves the login road from the bundled sample player in-process, and the login
# endpoint and the content from the loopback HTTPS content server.
target_link_libraries(app_client PUBLIC loginroad contentserver)
# The command line is read in the library, so that its fuzz target reads it as the client does.
target_link_libraries(app_client PUBLIC CLI11::CLI11)
# A run serves the content folder and reads the packaged data folder, so building the client alone
# must repack them: a table edited since the last full build otherwise reaches the tour stale.
add_dependencies(client content_folder placeholder_art)
