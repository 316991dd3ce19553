# The missing-asset runs start the real program on copies of resources/, each
# without one of the files that the asset generator makes; the list comes
# from the generator's own build.
add_dependencies(missingassets_test zevoruro2 assets)
set(generated_assets)
foreach(kind ASSET_IMAGES ASSET_SOUNDS ASSET_TEXTS)
  get_directory_property(names DIRECTORY ${CMAKE_SOURCE_DIR}/tools/assetgen DEFINITION ${kind})
  list(APPEND generated_assets ${names})
endforeach()
list(JOIN generated_assets " " generated_assets)
target_compile_definitions(missingassets_test PRIVATE
  ZEVORURO2_PROGRAM="$<TARGET_FILE:zevoruro2>"
  GENERATED_ASSETS="${generated_assets}")
