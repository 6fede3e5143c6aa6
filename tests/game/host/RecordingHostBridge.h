#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/host/HostBridge.h"

// A host that offers every method and only writes down what was called. Installs itself for the
// lifetime of the object.
class RecordingHostBridge : public HostBridge {
  public:
    struct Call {
        std::string className;
        std::string method;
        std::string signature;
        std::vector<Argument> args;
    };

    RecordingHostBridge() { HostBridge::install(this); }
    ~RecordingHostBridge() override { HostBridge::install(nullptr); }

    bool callStaticVoidMethod(const std::string& className, const std::string& method,
                              const std::string& signature, const std::vector<Argument>& args) override {
        calls.push_back({className, method, signature, args});
        return true;
    }
    bool callStaticStringMethod(const std::string& className, const std::string& method,
                                const std::string& signature, std::string& result) override {
        calls.push_back({className, method, signature, {}});
        result = method == "getAuthToken"     ? authToken
                 : method == "getAccountName" ? accountName
                 : method == "getBaseUrl"     ? baseUrl
                                              : suggested[method];
        return true;
    }

    // The (code, a, b) of every data point, in order.
    std::vector<std::vector<int>> dataPoints() const {
        std::vector<std::vector<int>> points;
        for (const Call& call : calls) {
            if (call.method != "uploadDataPointThree") continue;
            std::vector<int> values;
            for (const Argument& arg : call.args) values.push_back(std::get<int>(arg));
            points.push_back(values);
        }
        return points;
    }
    // How often a method was called.
    int count(const std::string& method) const {
        int n = 0;
        for (const Call& call : calls) n += call.method == method;
        return n;
    }

    std::vector<Call> calls;
    std::string baseUrl = "https://cloud.example";
    std::string authToken;
    std::string accountName;
    // What the other string methods answer ("getSuggestedAccount", …), "" when not set.
    std::map<std::string, std::string> suggested;
    // The texts of every toast, in order.
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const Call& call : calls)
            if (call.method == "androidToast") texts.push_back(std::get<std::string>(call.args[0]));
        return texts;
    }
};
