# Packs a web bundle (the card viewer, the card editor): the zip of the given files and its version text.
# The version is the bundle's base version and a hash of the files' names and contents, so
# that any change to the bundle makes installed copies update.
# In: SOURCE_DIR, FILES (|-separated names relative to SOURCE_DIR), BASE_VERSION, ZIP, VERSION_FILE.
string(REPLACE "|" ";" FILES "${FILES}")
set(digest_input "")
foreach(name IN LISTS FILES)
  file(SHA256 "${SOURCE_DIR}/${name}" file_hash)
  string(APPEND digest_input "${name}:${file_hash}\n")
endforeach()
string(SHA256 digest "${digest_input}")
string(SUBSTRING "${digest}" 0 12 short_digest)

file(REMOVE "${ZIP}")
# A fixed time stamp keeps the archive the same from build to build.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip "--mtime=2024-01-01 00:00:00 UTC" -- ${FILES}
  WORKING_DIRECTORY "${SOURCE_DIR}"
  RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "packing the web bundle failed")
endif()
file(WRITE "${VERSION_FILE}" "${BASE_VERSION}-${short_digest}")
