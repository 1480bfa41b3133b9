# The web request tests run a loopback TLS server of their own.
target_link_libraries(test_engine PRIVATE OpenSSL::SSL OpenSSL::Crypto)
