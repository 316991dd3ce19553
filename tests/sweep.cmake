# The sweep tests read the shape files that the asset build copies into resources/.
add_dependencies(sweep_test assets)
