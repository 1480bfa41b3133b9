# The web request tests run loopback TLS servers of their own, signed by the content server's test
# authority.
target_link_libraries(test_engine PRIVATE OpenSSL::SSL OpenSSL::Crypto contentserver)
# The audio tests encode their clips with the sound generator's writer.
target_link_libraries(test_engine PRIVATE soundgen_writer)
