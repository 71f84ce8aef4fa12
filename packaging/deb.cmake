# CPack: one Debian package, `cpack -G DEB` in the build folder (scripts/package does it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VENDOR "Quorvane")
set(CPACK_PACKAGE_CONTACT "Quorvane developers <packages@quorvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "writing assistant for marketing copy")
set(CPACK_PACKAGE_DESCRIPTION
  "Quorvane analyses marketing copy in English, simplified and traditional\n\
Chinese: language, sentiment, word cloud, keywords, readability with\n\
proposed edits, summaries and titles. It rewrites texts, checks them for\n\
duplicates and offers marketing articles and templates. It works offline\n\
on its embedded language engine, which the quorvane-engine program also\n\
serves over HTTP for a team (systemd unit and nginx site included).")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quorvane)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUORVANE_SITE_URL}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# Libraries from dpkg-shlibdeps; the data the engine reads from other packages by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "python3-jieba, libopencc-data, hunspell-en-us, wordnet-base, mythes-en-us")
# Qt WebEngine's renderers need the fonts of the three interface languages.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
