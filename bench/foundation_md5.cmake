target_link_libraries(bench_foundation_md5 PRIVATE OpenSSL::Crypto)
