#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The fixed rules of the marketing library: list categories, page address suffixes,
// file names and the download button's percent titles.
namespace LibraryRules {

inline constexpr int templateCategory = 93216;
inline constexpr const char *defaultTemplateFile = "20190317.ppt";
inline constexpr const char *defaultPicturePath = "/wp-content/uploads/2019/03/201903192.001.jpeg";

// Article category of an interface language: "cn" 93593, "hant" 93596, else 93594.
int articleCategory(const QString &interfaceLanguage);

// The article's own address continued by the app's query (it carries one already).
QString articleAddress(const QString &postUrl);

// A template's page address with the app's parameters, after "&" when the address
// has a query and after "?" otherwise.
QString templatePageAddress(const QString &postUrl);

// The last non-empty piece of a resource name split at "/"; empty when there is none.
QString fileNameOf(const QString &resource);

// The download button while a download runs: 0.4567 -> "45.7%".
QString percentTitle(double fraction);

// The address of a tile's picture: `url_image` percent-encoded like a URL query
// (non-ASCII, spaces, "%" and "#" escaped), or the default picture of the content
// site when there is none.
QUrl pictureAddress(const std::optional<QString> &urlImage, const QUrl &contentBase);

} // namespace LibraryRules
