#pragma once

#include "storage/FileType.h"

#include <memory>

// The program's file types, declared once at start-up. Each is one shared object; every open and save
// dialog gets one of them as its filter (FileType::nameFilter()).
namespace FileTypes1 {

inline std::shared_ptr<const FileType> pTextXML;
inline std::shared_ptr<const FileType> pTavelinDocument;
inline std::shared_ptr<const FileType> pText;
inline std::shared_ptr<const FileType> pJpeg;
inline std::shared_ptr<const FileType> pPng;
inline std::shared_ptr<const FileType> pImageXMacpict;
inline std::shared_ptr<const FileType> pTextPlain;

// Creates the seven types; a second call keeps the ones already made.
void _Initialize();

// The types dialogs use; null until _Initialize has run.
std::shared_ptr<const FileType> TavelinDocument();
std::shared_ptr<const FileType> Text();
std::shared_ptr<const FileType> Jpeg();
std::shared_ptr<const FileType> Png();
std::shared_ptr<const FileType> ImageXMacpict();

} // namespace FileTypes1
