# The whole show is played by the real program and its sound recorded; the
# test decodes the show's mp3 files to find them in the recording.
add_dependencies(showwave_test zevoruro2 assets)
target_compile_definitions(showwave_test PRIVATE ZEVORURO2_PROGRAM="$<TARGET_FILE:zevoruro2>")
target_link_libraries(showwave_test PRIVATE PkgConfig::MPG123)
