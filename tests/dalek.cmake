# The dalek's parts read the shape files that the asset build copies into
# resources/; its polygon figure is worked out from the committed originals.
add_dependencies(dalek_test assets)
target_compile_definitions(dalek_test PRIVATE ASSET_DATA_DIR="${CMAKE_SOURCE_DIR}/tools/assetgen/data")
