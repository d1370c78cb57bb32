/*
 * RuntimeException keeps a message, an error number and a std::string copy of the message, so
 * what() returns a pointer that lives as long as the object. The macro stamps out each named kind
 * with its default number and the text kindText returns. A kind may derive from another, as
 * RegExSearchPatternException derives from RegExException, so a catch of the base also takes the
 * derived kind. checkedAt and checkedRef turn a bad index or a null pointer into a thrown kind
 * that the error report can name.
 */
#pragma once
// The program's failures: each kind carries an error number and a message,
// and names the kind the error report shows.

#include <QString>
#include <exception>
#include <string>

// The error number defaults per kind but can be overridden by the second constructor argument;
// kindText stays fixed by the class either way.
class RuntimeException : public std::exception {
public:
    // m_what is built from m_message in the initializer list. This works because m_message is
    // declared before m_what; reordering the fields would make m_what read a string not yet
    // constructed.
    explicit RuntimeException(QString message = {}, int errorNumber = 0)
        : m_message(std::move(message)), m_errorNumber(errorNumber), m_what(m_message.toStdString())
    {}
    ~RuntimeException() override = default;

    const char* what() const noexcept override { return m_what.c_str(); }
    const QString& message() const noexcept { return m_message; }
    int errorNumber() const noexcept { return m_errorNumber; }
    // The text of the most derived listed kind; "Unknown Exception" for any other.
    virtual QString kindText() const { return QStringLiteral("Unknown Exception"); }

private:
    QString m_message;
    int m_errorNumber;
    std::string m_what;
};

// clang-format off
#define TARVOSEL_EXCEPTION(Name, Base, Number, Text)                                   \
    class Name : public Base { /* NOLINT(bugprone-macro-parentheses): types */     \
    public:                                                                        \
        explicit Name(QString message = {}, int errorNumber = (Number))            \
            : Base(std::move(message), errorNumber) {}                             \
        QString kindText() const override { return QStringLiteral(Text); }         \
    };
// clang-format on

TARVOSEL_EXCEPTION(FunctionNotFoundException, RuntimeException, 1, "FunctionNotFoundException")
TARVOSEL_EXCEPTION(IllegalCastException, RuntimeException, 2, "IllegalCastException")
TARVOSEL_EXCEPTION(InvalidParentException, RuntimeException, 3, "InvalidParentException")
TARVOSEL_EXCEPTION(KeyChainException, RuntimeException, 4, "KeyChainException")
TARVOSEL_EXCEPTION(KeyNotFoundException, RuntimeException, 5, "KeyNotFoundException")
TARVOSEL_EXCEPTION(NilObjectException, RuntimeException, 6, "NilObjectException")
TARVOSEL_EXCEPTION(NoOpenTransportException, RuntimeException, 7, "NoOpenTransportException")
TARVOSEL_EXCEPTION(OutOfMemoryException, RuntimeException, 8, "OutOfMemoryException")
TARVOSEL_EXCEPTION(RegExException, RuntimeException, 9, "RegExException")
TARVOSEL_EXCEPTION(RegExSearchPatternException, RegExException, 10, "RegExSearchPatternException")
TARVOSEL_EXCEPTION(RegistryAccessErrorException, RuntimeException, 11, "RegistryAccessErrorException")
TARVOSEL_EXCEPTION(ServiceNotAvailableException, RuntimeException, 12, "ServiceNotAvailableException")
TARVOSEL_EXCEPTION(ShellNotRunningException, RuntimeException, 13, "ShellNotRunningException")
TARVOSEL_EXCEPTION(SpotlightException, RuntimeException, 14, "SpotlightException")
TARVOSEL_EXCEPTION(StackOverflowException, RuntimeException, 15, "StackOverflowException")
TARVOSEL_EXCEPTION(ThreadAlreadyRunningException, RuntimeException, 16, "ThreadAlreadyRunningException")
TARVOSEL_EXCEPTION(TypeMismatchException, RuntimeException, 17, "TypeMismatchException")
TARVOSEL_EXCEPTION(UnsupportedFormatException, RuntimeException, 18, "UnsupportedFormatException")
TARVOSEL_EXCEPTION(OLEException, RuntimeException, 19, "OLEException")
TARVOSEL_EXCEPTION(OutOfBoundsException, RuntimeException, 20, "OutOfBoundsException")
TARVOSEL_EXCEPTION(SOAPException, RuntimeException, 21, "SOAPException")
TARVOSEL_EXCEPTION(XmlDomException, RuntimeException, 22, "XMLDOMException")
TARVOSEL_EXCEPTION(XmlException, RuntimeException, 23, "XMLException")
TARVOSEL_EXCEPTION(XmlReaderException, RuntimeException, 24, "XMLReaderException")

#undef TARVOSEL_EXCEPTION

// Checked access: where a short list or a missing element is possible,
// this raises OutOfBoundsException instead of reading past the end.
template <typename Container>
decltype(auto) checkedAt(Container& c, long long index)
{
    // Negative indexes are rejected first, so the unsigned comparison that follows never sees a
    // wrapped value. For example, index 3 on a size-3 list throws "Index 3 is outside 0 to 2", and
    // any index on an empty list reads "outside 0 to -1".
    if (index < 0 || static_cast<unsigned long long>(index) >= static_cast<unsigned long long>(c.size()))
        throw OutOfBoundsException(
            QStringLiteral("Index %1 is outside 0 to %2").arg(index).arg(static_cast<long long>(c.size()) - 1));
    // decltype(auto) keeps the reference that operator[] returns, so a caller can write through
    // the result.
    return c[static_cast<typename Container::size_type>(index)];
}

// what names the missing thing in the message: checkedRef(p, "popup menu") with a null p throws
// NilObjectException carrying "No popup menu".
template <typename T>
T& checkedRef(T* p, const char* what = "object")
{
    if (!p)
        throw NilObjectException(QStringLiteral("No %1").arg(QLatin1String(what)));
    return *p;
}
