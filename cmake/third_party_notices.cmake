# The notices name the library versions whose licence texts they carry; a
# build from other versions (a newer Debian) must have them checked again.
# For the builds that link SDL2 and libjpeg-turbo statically, after
# find_package has set their versions.
function(vva_check_third_party_notices)
  file(READ ${VVA_THIRD_PARTY_NOTICES} notices)
  foreach(library "SDL2 (Simple DirectMedia Layer) ${SDL2_VERSION}"
                  "libjpeg-turbo ${libjpeg-turbo_VERSION}")
    string(FIND "${notices}" "${library}" at)
    if(at EQUAL -1)
      message(WARNING "packaging/THIRD-PARTY-NOTICES.txt does not name ${library}: "
                      "check its licence texts against this version and update it")
    endif()
  endforeach()
endfunction()
