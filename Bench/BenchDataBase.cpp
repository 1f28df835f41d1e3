// The data base text form against a JSON DOM on the same tree: reading and
// writing about 10 MB of nested entries, in MB/s of each side's own text.
//
// The tree: measurement records as the system keeps them, each with a name,
// a few plain values, Lab values, a 16-band spectrum, a comment with quotes
// and a block of translated texts. Every value is text on both sides; an
// entry with children is a JSON object member, a plain entry a string member.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "KxDataBase.h"

namespace {

struct Node {
    std::string name;
    std::string value;
    std::vector<Node> children;  // a record or block when not empty
};

// A number with the given count of decimals.
std::string Fixed(int decimals, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

Node Leaf(std::string name, std::string value)
{
    return Node{std::move(name), std::move(value), {}};
}

std::string PatchName(int i)
{
    char text[32];
    std::snprintf(text, sizeof text, "Patch_%06d", i);
    return text;
}

// A repeatable pseudo-random fraction in [0, 1) for record i, item k, so
// that measured numbers rarely repeat, as in real measurements.
double Noise(int i, int k)
{
    uint32_t x = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(k) * 40503u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return (x % 1000000u) / 1e6;
}

Node Record(int i)
{
    Node record{PatchName(i), "", {}};
    record.children.push_back(Leaf("Name", "Patch " + std::to_string(i)));
    record.children.push_back(Leaf("Type", "Measurement"));
    record.children.push_back(Leaf("Device", "Meter-" + std::to_string(i % 7)));
    Node lab{"Lab", "", {}};
    lab.children.push_back(Leaf("L", Fixed(3, 100 * Noise(i, 1))));
    lab.children.push_back(Leaf("a", Fixed(3, -80 + 160 * Noise(i, 2))));
    lab.children.push_back(Leaf("b", Fixed(3, -80 + 160 * Noise(i, 3))));
    record.children.push_back(lab);
    Node spectrum{"Spectrum", "", {}};
    for (int band = 0; band < 16; ++band)
        spectrum.children.push_back(
            Leaf(std::to_string(380 + 20 * band), Fixed(5, Noise(i, 10 + band))));
    record.children.push_back(spectrum);
    record.children.push_back(Leaf("Comment", "Measured on \"Meter " + std::to_string(i % 7) +
                                                  "\" with backing c:\\white, no filter"));
    Node texts{"Texts", "", {}};
    texts.children.push_back(Leaf("en", "Paper white of the proof"));
    texts.children.push_back(Leaf("de", "Papierweiss des Proofs"));
    record.children.push_back(texts);
    return record;
}

// The data base text of a level, as the writer lays it out.
void AppendDataBaseText(const std::vector<Node>& level, int depth, std::string& out)
{
    const std::string tabs(static_cast<size_t>(depth), '\t');
    auto quoted = [](const std::string& text) {
        if (text.find_first_of(" \t\r\n\"") == std::string::npos)
            return text;
        std::string out = "\"";
        for (char c : text) {
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
        return out + "\"";
    };
    for (const Node& node : level) {
        out += tabs + node.name + " = " + quoted(node.value) + "\n";
        if (!node.children.empty()) {
            out += tabs + "{\n";
            AppendDataBaseText(node.children, depth + 1, out);
            out += tabs + "}\n";
        }
    }
}

void AddJson(const std::vector<Node>& level, rapidjson::Value& object,
             rapidjson::Document::AllocatorType& allocator)
{
    for (const Node& node : level) {
        rapidjson::Value name(node.name.c_str(), static_cast<rapidjson::SizeType>(node.name.size()),
                              allocator);
        if (node.children.empty()) {
            rapidjson::Value value(node.value.c_str(),
                                   static_cast<rapidjson::SizeType>(node.value.size()), allocator);
            object.AddMember(name, value, allocator);
        } else {
            rapidjson::Value child(rapidjson::kObjectType);
            AddJson(node.children, child, allocator);
            object.AddMember(name, child, allocator);
        }
    }
}

// The same tree in both forms, made once.
struct Texts {
    KxString dataBase;
    std::string json;
    int records = 0;
};

const Texts& TheTexts()
{
    static const Texts texts = [] {
        constexpr size_t kTarget = 10 * 1000 * 1000;
        std::vector<Node> tree;
        std::string dataBase;
        while (dataBase.size() < kTarget) {
            tree.push_back(Record(static_cast<int>(tree.size())));
            AppendDataBaseText({tree.back()}, 0, dataBase);
        }
        rapidjson::Document document;
        document.SetObject();
        AddJson(tree, document, document.GetAllocator());
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);

        Texts result;
        result.dataBase = KxString(dataBase.data(), static_cast<long>(dataBase.size()));
        result.json.assign(buffer.GetString(), buffer.GetSize());
        result.records = static_cast<int>(tree.size());
        return result;
    }();
    return texts;
}

void Describe(benchmark::State& state, size_t bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["records"] = TheTexts().records;
}

void BM_DataBaseRead(benchmark::State& state)
{
    const KxString& text = TheTexts().dataBase;
    for (auto _ : state) {
        KxSmartPtr<KxDataBase> db(new KxDataBase, true);
        db->ReadFromString(text);
        benchmark::DoNotOptimize(db.Get());
    }
    Describe(state, static_cast<size_t>(text.length()));
}
BENCHMARK(BM_DataBaseRead)->Unit(benchmark::kMillisecond);

void BM_DataBaseWrite(benchmark::State& state)
{
    const KxString& text = TheTexts().dataBase;
    KxSmartPtr<KxDataBase> db(new KxDataBase, true);
    db->ReadFromString(text);
    for (auto _ : state) {
        KxString written = db->WriteToString();
        benchmark::DoNotOptimize(written);
    }
    if (db->WriteToString() != text)
        state.SkipWithError("the data base text does not write back as it was read");
    Describe(state, static_cast<size_t>(text.length()));
}
BENCHMARK(BM_DataBaseWrite)->Unit(benchmark::kMillisecond);

void BM_RapidJsonParse(benchmark::State& state)
{
    const std::string& json = TheTexts().json;
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(json.c_str(), json.size());
        if (document.HasParseError())
            state.SkipWithError("JSON does not parse");
        benchmark::DoNotOptimize(&document);
    }
    Describe(state, json.size());
}
BENCHMARK(BM_RapidJsonParse)->Unit(benchmark::kMillisecond);

void BM_RapidJsonWrite(benchmark::State& state)
{
    const std::string& json = TheTexts().json;
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
    Describe(state, json.size());
}
BENCHMARK(BM_RapidJsonWrite)->Unit(benchmark::kMillisecond);

}  // namespace
