# The extrusion tests read the shape files that the asset build copies into resources/.
add_dependencies(extrusion_test assets)
