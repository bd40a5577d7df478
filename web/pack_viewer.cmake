# Packs a web bundle (the card viewer, the card editor): the zip of the given files and its version text.
# The version is the bundle's base version and a hash of the files' names and contents, so
# that any change to the bundle makes installed copies update.
# In: SOURCE_DIR, FILES (|-separated names relative to SOURCE_DIR), BASE_VERSION, ZIP, VERSION_FILE;
# optionally GENERATED_DIR and GENERATED_FILES, files made by the build that join the bundle.
string(REPLACE "|" ";" FILES "${FILES}")
string(REPLACE "|" ";" GENERATED_FILES "${GENERATED_FILES}")
set(digest_input "")
foreach(name IN LISTS FILES)
  file(SHA256 "${SOURCE_DIR}/${name}" file_hash)
  string(APPEND digest_input "${name}:${file_hash}\n")
endforeach()
foreach(name IN LISTS GENERATED_FILES)
  file(SHA256 "${GENERATED_DIR}/${name}" file_hash)
  string(APPEND digest_input "${name}:${file_hash}\n")
endforeach()
string(SHA256 digest "${digest_input}")
string(SUBSTRING "${digest}" 0 12 short_digest)

file(REMOVE "${ZIP}")
# The bundle's files are gathered in one folder, so that the archive holds them side by side.
get_filename_component(zip_name "${ZIP}" NAME_WE)
get_filename_component(zip_dir "${ZIP}" DIRECTORY)
set(stage "${zip_dir}/${zip_name}-stage")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}")
foreach(name IN LISTS FILES)
  file(COPY "${SOURCE_DIR}/${name}" DESTINATION "${stage}")
endforeach()
foreach(name IN LISTS GENERATED_FILES)
  file(COPY "${GENERATED_DIR}/${name}" DESTINATION "${stage}")
endforeach()
# A fixed time stamp keeps the archive the same from build to build.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip "--mtime=2024-01-01 00:00:00 UTC" -- ${FILES} ${GENERATED_FILES}
  WORKING_DIRECTORY "${stage}"
  RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "packing the web bundle failed")
endif()
file(WRITE "${VERSION_FILE}" "${BASE_VERSION}-${short_digest}")
