# The battle tests read the packed sample tables; the start and result exchange runs against the
# loopback game server taught by the login road.
add_dependencies(test_battle sample_tables)
target_link_libraries(test_battle PRIVATE loginroad)
# The preload tests' stand-in clips are encoded with the sound generator's writer.
target_link_libraries(test_battle PRIVATE soundgen_writer)

# The battle formulas built a second time with contraction allowed, where a fused multiply-add
# exists, so that a test can show a golden vector such a build would lose. GCC fuses only from -O2
# on, which the sanitized tree does not use, so the probe asks for it.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/battle/FormulaContractionProbe.cpp
    PROPERTIES COMPILE_OPTIONS "-O2;-mfma;-ffp-contract=fast")
endif()
