# The hostile image files are committed in tests/fixtures/; GIFs and PNGs of
# exact layouts are written with giflib and zlib.
find_package(ZLIB REQUIRED)
target_compile_definitions(imagedecode_test PRIVATE ZEV_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
target_link_libraries(imagedecode_test PRIVATE GIF::GIF ZLIB::ZLIB)
