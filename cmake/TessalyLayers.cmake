# Source discovery per layer. Each layer is one library that links only the
# layers below it, so an include that reaches upwards fails to build:
#   gif engine (no Qt) <- document <- operations <- widgets <- executables
# A subsystem's widgets live in a ui/ subfolder; everything else in the
# subsystem folder belongs to the operations layer.

function(tessaly_glob out)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${ARGN})
  set(${out} ${found} PARENT_SCOPE)
endfunction()
