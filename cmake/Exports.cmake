# libbrelmox.so exports only the QV_* functions and the few C symbols listed in
# brelmox.map. Hidden visibility hides our own code; the version script also
# hides the template instances of the C++ standard library, whose headers give
# them default visibility.
set(BRELMOX_EXPORT_MAP ${PROJECT_SOURCE_DIR}/cmake/brelmox.map)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_link_options(brelmox PRIVATE "LINKER:--version-script=${BRELMOX_EXPORT_MAP}")
    set_property(TARGET brelmox APPEND PROPERTY LINK_DEPENDS ${BRELMOX_EXPORT_MAP})
endif()
