// The catalogue's texts as Qt strings, for widgets and dialogs.
#pragma once

#include <QString>
#include <initializer_list>
#include <string_view>

#include "texts/text_catalogue.h"

inline QString QTr(std::string_view id) {
  return QString::fromStdString(Tr(id));
}

inline QString QTr(std::string_view id, std::initializer_list<std::string_view> values) {
  return QString::fromStdString(FillPlaceholders(Tr(id), values));
}
