# Makes the local store's signing key pair once per build tree; later runs keep it
# (orders signed earlier stay valid) and only touch the public half.
if(EXISTS "${KEY_BASE}.pub" AND EXISTS "${KEY_BASE}.key")
  file(TOUCH "${KEY_BASE}.pub")
  return()
endif()
get_filename_component(dir "${KEY_BASE}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
file(REMOVE "${KEY_BASE}.key" "${KEY_BASE}.pub")
execute_process(COMMAND "${TOOL}" keygen "${KEY_BASE}" RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "packagetool keygen failed (${rc})")
endif()
