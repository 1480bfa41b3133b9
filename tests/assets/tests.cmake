# The sound tests put ConfAudio rows into a packed table with the table writer.
target_link_libraries(test_assets PRIVATE tablepack_writer)
# The download tests run against the loopback HTTPS content server.
target_link_libraries(test_assets PRIVATE contentserver)
# The update tests fill the content server's folder with the content packer's writers.
target_link_libraries(test_assets PRIVATE contentpack_writer)
# The sound tests encode their clips with the sound generator's writer.
target_link_libraries(test_assets PRIVATE soundgen_writer)
