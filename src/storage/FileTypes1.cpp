/*
 * Fills the shared file-type pointers once and hands them out through accessors, which give null
 * until _Initialize has run.
 */
#include "storage/FileTypes1.h"

namespace {

std::shared_ptr<const FileType> make(const char *name, const char *extensions, const char *macType,
                                     const char *macCreator)
{
    // Each byte of the ASCII arguments becomes one character.
    return std::make_shared<const FileType>(
        FileType{QString::fromLatin1(name), QString::fromLatin1(extensions), QString::fromLatin1(macType),
                 QString::fromLatin1(macCreator)});
}

} // namespace

namespace FileTypes1 {

void _Initialize()
{
    // A set pTavelinDocument means all seven types were made, so a repeated call changes nothing.
    if (pTavelinDocument)
        return;
    pTextXML = make("text/xml", ".xml", "TEXT", "????");
    pTavelinDocument = make("Tavelin Document", ".tvd", "text", "Tvln");
    // This extension has no leading dot; FileType::patterns adds one, giving "*.txt".
    pText = make("text/plain", "txt", "TEXT", "Tvln");
    pJpeg = make("image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw");
    pPng = make("image/png", ".png", "PNGf", "ogle");
    pImageXMacpict = make("image/x-macpict", ".pict", "PICT", "text");
    pTextPlain =
        make("text", ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt",
             "TEXT", "????");
}

std::shared_ptr<const FileType> TavelinDocument()
{
    // Only the pointer is copied; every caller shares the one FileType object.
    return pTavelinDocument;
}

std::shared_ptr<const FileType> Text()
{
    return pText;
}

std::shared_ptr<const FileType> Jpeg()
{
    return pJpeg;
}

std::shared_ptr<const FileType> Png()
{
    return pPng;
}

std::shared_ptr<const FileType> ImageXMacpict()
{
    return pImageXMacpict;
}

} // namespace FileTypes1
