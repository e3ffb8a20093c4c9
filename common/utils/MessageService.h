#pragma once

#include <QString>

// The user message service. The widget layer implements it and registers its message view at
// start-up; lower layers show predefined messages through it without depending on widgets.
class CMessageServiceInterface
{
public:
    // Kinds of predefined message, in the message view's order.
    enum MESSAGE_TYPE
    {
        MESSAGE_INFORMATION = 0,
        MESSAGE_WARNING = 1,
        MESSAGE_ERROR = 2,
        MESSAGE_QUESTION = 3,
    };

    virtual ~CMessageServiceInterface() = default;

    // Shows a modal message; plain true shows the text without the skin's text style.
    // Returns the index of the pressed button (1 is the affirmative answer of a question).
    virtual int ShowPredefinitedMessage(MESSAGE_TYPE type, const QString& text, bool plain) = 0;

    // The registered service, or nullptr before one is registered. Registering nullptr
    // withdraws it; the registrant keeps ownership and withdraws it before it is destroyed.
    static void Register(CMessageServiceInterface* service);
    static CMessageServiceInterface* Registered();
};
