# The hardening Debian builds its packages with, for the optimized builds
# that are packaged: stack protector, fortified string and memory functions
# (which need optimization), read-only relocations bound at start-up.
add_compile_options($<$<CONFIG:Release,RelWithDebInfo>:-fstack-protector-strong>
                    $<$<CONFIG:Release,RelWithDebInfo>:-D_FORTIFY_SOURCE=2>)
add_link_options($<$<CONFIG:Release,RelWithDebInfo>:-Wl,-z,relro,-z,now>)
