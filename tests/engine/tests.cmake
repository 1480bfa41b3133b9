# The web request tests run loopback TLS servers of their own, signed by the content server's test
# authority.
target_link_libraries(test_engine PRIVATE OpenSSL::SSL OpenSSL::Crypto contentserver)
