/*
 * Keeps the installed message sink and otherwise writes messages to standard error, one line per
 * message. An error list is written as a heading line and then one indented line per entry.
 */
#include "core/seams/Messages.h"

#include <iostream>

namespace {
std::shared_ptr<TMessage_Sink> Installed_Sink;
}

void TStderr_Message_Sink::Show_Message(const std::string& caption, const std::string& text) {
    // Written as "caption: text"; std::endl flushes after each message.
    std::cerr << caption << ": " << text << std::endl;
}

void TStderr_Message_Sink::Show_Error_List(const TString_List& list, const std::string& heading,
                                           const std::string& file_name) {
    // The heading is followed directly by the file name with no separator, so any spacing must be
    // in the heading.
    std::cerr << heading << file_name << std::endl;
    for (const std::string& line : list) std::cerr << "  " << line << std::endl;
}

TMessage_Sink& Message_Sink() {
    if (Installed_Sink) return *Installed_Sink;
    static TStderr_Message_Sink fallback;
    return fallback;
}

bool Message_Sink_Installed() {
    return Installed_Sink != nullptr;
}

void Install_Message_Sink(std::shared_ptr<TMessage_Sink> sink) {
    Installed_Sink = std::move(sink);
}
