# Table fixtures are written with the packer's own writer.
target_link_libraries(test_shell PRIVATE tablepack_writer)
# The entry object's chat connect runs against the loopback chat server.
target_link_libraries(test_shell PRIVATE loopserver)
# The shell's requests run against the loopback HTTPS content server; the QR image is checked
# against the encoder itself.
target_link_libraries(test_shell PRIVATE contentserver PkgConfig::QRENCODE)
