/*
 * Splits an address into origin and path, sends one blocking GET through httplib, and returns
 * either the reply's status and body or an error text.
 */
#include "tools/sheetimport/HttpFetcher.h"

#include <httplib.h>

molvane::WebAnswer HttpGet(const std::string& url, int timeoutSeconds) {
    molvane::WebAnswer answer;
    // scheme://host[:port]/path?query
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) {
        answer.error = "not an http or https address: " + url;
        return answer;
    }
    const std::string scheme = url.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https") {
        answer.error = "not an http or https address: " + url;
        return answer;
    }
    // For http the search starts at 7, past the slashes of "://"; if no later slash exists, origin
    // becomes the whole address.
    const size_t pathStart = url.find('/', schemeEnd + 3);
    const std::string origin = url.substr(0, pathStart);
    const std::string path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    httplib::Client client(origin);
    client.set_follow_location(true);
    client.set_connection_timeout(timeoutSeconds, 0);
    client.set_read_timeout(timeoutSeconds, 0);
    auto result = client.Get(path);
    // Empty only when no response was obtained; a 404 still counts as a result and reaches the
    // caller through status.
    if (!result) {
        answer.error = httplib::to_string(result.error());
        return answer;
    }
    answer.status = result->status;
    answer.body = result->body;
    return answer;
}
