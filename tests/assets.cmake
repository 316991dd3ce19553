# The asset checks read the generated resources/ and rerun both generators.
target_compile_definitions(assets_test PRIVATE
  ASSETGEN_PATH="$<TARGET_FILE:assetgen>"
  SOUNDS_SCRIPT="${CMAKE_SOURCE_DIR}/tools/assetgen/sounds.sh")
target_link_libraries(assets_test PRIVATE GIF::GIF PkgConfig::MPG123 PkgConfig::STB)
add_dependencies(assets_test assets)
