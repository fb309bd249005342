/*
 * Passes the body's result through and turns an escaping standard exception into an error exit.
 */
#include "program/Entry.h"

#include <exception>

#include "platform/Kit.h"

int runEntry(const std::function<int()>& body) {
    try {
        return body();
    } catch (const std::exception& error) {
        platform::showErrorAndExit(error.what());
    }
}
