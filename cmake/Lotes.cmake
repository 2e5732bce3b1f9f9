# Unity batches: a target's files compiled eight to a compiler run. Most of a file's compile time
# is what every file of the target pays again (loading the precompiled header, instantiating the
# same templates, writing their debug information), so a batch of eight costs about what two
# files cost alone.
#
#   vora_em_lotes(<target>...)
#
# Names a file keeps to itself (anonymous namespace, static) must therefore differ from those of
# the other files of its target: a clash is a compile error naming both. test_model is built file
# by file, so that a missing include cannot hide behind a neighbour in the batch there;
# -DVORA_UNITY=OFF builds every target that way.

option(VORA_UNITY "Compile the targets that allow it in unity batches" ON)

function(vora_em_lotes)
  if(NOT VORA_UNITY OR VORA_FUZZ)
    return()
  endif()
  foreach(alvo ${ARGN})
    set_target_properties(${alvo} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # In a batch every file is an included one, so GCC would warn about each test deriving
    # from its file's own fixture (anonymous namespace), as it warns for such classes in headers.
    target_compile_options(${alvo} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endforeach()
endfunction()
