// The help file and the topics in it that the program opens by name.
#pragma once

#include <array>
#include <string>

namespace merro {

// The compressed help file in the program directory.
inline constexpr char kHelpFileName[] = "Mero.qch";
// The namespace and virtual folder of its pages: qthelp://<namespace>/<folder>/<topic>.html.
inline constexpr char kHelpNamespace[] = "net.merrozot.help";
inline constexpr char kHelpFolder[] = "doc";

// The help contexts of the dialogs (the Pass Word dialog in its two modes).
inline constexpr int kPassCodeHelpContext = 8;
inline constexpr int kPasswordHelpContext = 9;

// The topics by their page names.
inline constexpr char kContentsTopic[] = "index";
inline constexpr char kPassCodeTopic[] = "pass-codes";
inline constexpr char kPasswordTopic[] = "game-password";

// Every topic the program opens directly; the help file must have a page for each.
inline constexpr std::array<const char*, 3> kOpenedTopics = {kContentsTopic, kPassCodeTopic,
                                                             kPasswordTopic};

// The topic of a dialog's help context; the contents page for a context without its own.
inline std::string HelpTopicOfContext(int context) {
  switch (context) {
    case kPassCodeHelpContext:
      return kPassCodeTopic;
    case kPasswordHelpContext:
      return kPasswordTopic;
    default:
      return kContentsTopic;
  }
}

}  // namespace merro
