# The end-to-end test drives the real program in its own window.
add_dependencies(e2e_test zevoruro2)
target_compile_definitions(e2e_test PRIVATE ZEVORURO2_PROGRAM="$<TARGET_FILE:zevoruro2>")
